// Drawing one page of a puzzle book with cairo: the heading, each grid with its caption, and
// the page number.
#pragma once

#include <cairo.h>

#include "print/book.h"

namespace tessarin::print {

// Draws the page in points from its top left corner, on whatever surface the context has; the
// caller scales the context for a surface of pixels.
void draw_page(cairo_t* context, const Book& book, const PageContent& page);

}  // namespace tessarin::print
