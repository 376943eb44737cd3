// A puzzle book's pages as PDF, SVG or PNG, written through a byte sink: the whole book in one
// PDF, or one page at a time as SVG or PNG.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "print/book.h"

namespace tessarin::print {

enum class Format { kPdf, kSvg, kPng };

// Takes the next bytes of the file; returns false when they could not be written, which ends
// the drawing.
using ByteSink = std::function<bool(const unsigned char* data, std::size_t size)>;

// Each returns the empty string on success; otherwise cairo's word for what failed ("error
// while writing to output stream" when the sink refused bytes, which the sink's owner reports
// better with its own reason).
std::string write_pdf(const Book& book, const ByteSink& sink);
std::string write_svg_page(const Book& book, const PageContent& page, const ByteSink& sink);
// dots_per_inch sets the size in pixels: the paper's inches times it, rounded up.
std::string write_png_page(const Book& book, const PageContent& page, double dots_per_inch,
                           const ByteSink& sink);

// The width and height in pixels of a PNG page of the paper at that resolution.
int pixels_across(Paper paper, double dots_per_inch);
int pixels_down(Paper paper, double dots_per_inch);

}  // namespace tessarin::print
