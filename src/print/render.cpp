// The cairo surfaces behind each format, all writing through a stream function so that every
// byte goes through the caller's sink and a failed write stops the surface.
#include "print/render.h"

#include <cairo-pdf.h>
#include <cairo-svg.h>
#include <cairo.h>

#include <cmath>
#include <memory>

#include "print/draw.h"

namespace tessarin::print {

namespace {

constexpr double kPointsPerInch = 72.0;

// The closure is the ByteSink copy held by the function that made the surface or started the PNG.
// A refusal becomes a write error, which cairo passes back as a status.
cairo_status_t write_to_sink(void* closure, const unsigned char* data, unsigned int length) {
    const ByteSink& sink = *static_cast<ByteSink*>(closure);
    return sink(data, length) ? CAIRO_STATUS_SUCCESS : CAIRO_STATUS_WRITE_ERROR;
}

struct SurfaceDeleter {
    void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
struct ContextDeleter {
    void operator()(cairo_t* context) const { cairo_destroy(context); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;
using Context = std::unique_ptr<cairo_t, ContextDeleter>;

// The first failure of the context or the surface, as cairo words it; empty when none.
std::string problem_of(cairo_t* context, cairo_surface_t* surface) {
    // Cairo keeps an error once it has happened and ignores later drawing, so checking after a
    // whole page still finds a failure from its first line.
    cairo_status_t status = cairo_status(context);
    if (status == CAIRO_STATUS_SUCCESS) status = cairo_surface_status(surface);
    return status == CAIRO_STATUS_SUCCESS ? std::string() : cairo_status_to_string(status);
}

// Finishes a vector surface, which writes what it still holds, and says what failed.
std::string finish(cairo_t* context, cairo_surface_t* surface) {
    std::string problem = problem_of(context, surface);
    cairo_surface_finish(surface);
    // Finishing writes the remaining bytes and can fail by itself, so the status is read again; a
    // failure from before the finish takes precedence.
    if (problem.empty()) problem = problem_of(context, surface);
    return problem;
}

}  // namespace

int pixels_across(Paper paper, double dots_per_inch) {
    // Rounding up keeps the last fraction of a point on the image: A4 at 150 dots per inch is
    // about 1240.16 pixels across and becomes 1241.
    return static_cast<int>(std::ceil(paper.width * dots_per_inch / kPointsPerInch));
}

int pixels_down(Paper paper, double dots_per_inch) {
    return static_cast<int>(std::ceil(paper.height * dots_per_inch / kPointsPerInch));
}

std::string write_pdf(const Book& book, const ByteSink& sink) {
    // The copy is declared before the surface so that it is destroyed after it, as the surface may
    // call it until it is finished.
    ByteSink writer = sink;  // cairo's closure is a plain pointer
    const Surface surface{cairo_pdf_surface_create_for_stream(write_to_sink, &writer,
                                                              book.paper.width, book.paper.height)};
    if (!book.title.empty()) {
        cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_TITLE, book.title.c_str());
    }
    const Context context{cairo_create(surface.get())};
    for (const PageContent& page : pages_of(book)) {
        draw_page(context.get(), book, page);
        // This emits the page and starts a blank one for the next turn of the loop; after the last
        // page nothing more is drawn, so no empty page follows.
        cairo_show_page(context.get());
        // Once the sink refuses bytes or drawing fails, the remaining pages are not drawn.
        if (!problem_of(context.get(), surface.get()).empty()) break;
    }
    return finish(context.get(), surface.get());
}

std::string write_svg_page(const Book& book, const PageContent& page, const ByteSink& sink) {
    ByteSink writer = sink;
    const Surface surface{cairo_svg_surface_create_for_stream(write_to_sink, &writer,
                                                              book.paper.width, book.paper.height)};
    const Context context{cairo_create(surface.get())};
    draw_page(context.get(), book, page);
    // No page is shown explicitly here: finishing the surface writes out its single page.
    return finish(context.get(), surface.get());
}

std::string write_png_page(const Book& book, const PageContent& page, double dots_per_inch,
                           const ByteSink& sink) {
    const Surface surface{cairo_image_surface_create(CAIRO_FORMAT_RGB24,
                                                     pixels_across(book.paper, dots_per_inch),
                                                     pixels_down(book.paper, dots_per_inch))};
    const Context context{cairo_create(surface.get())};
    // Page drawing works in points, so the context is scaled to pixels: at 144 dots per inch the
    // factor is 2 and a 36-point margin takes 72 pixels.
    cairo_scale(context.get(), dots_per_inch / kPointsPerInch, dots_per_inch / kPointsPerInch);
    draw_page(context.get(), book, page);
    cairo_surface_flush(surface.get());
    std::string problem = problem_of(context.get(), surface.get());
    // The page is drawn in memory first, so a drawing failure returns before the sink has received
    // a single byte.
    if (!problem.empty()) return problem;
    ByteSink writer = sink;
    const cairo_status_t written =
        cairo_surface_write_to_png_stream(surface.get(), write_to_sink, &writer);
    return written == CAIRO_STATUS_SUCCESS ? std::string() : cairo_status_to_string(written);
}

}  // namespace tessarin::print
