// A seam for the crash-safety tests of the book's files, chosen at build time: tessarin-print
// is built with it closed; the tests' own build of the tool (TESSARIN_PRINT_SEAM) reads two
// environment variables that pause it, so that a test can interrupt it or change its folder at
// that moment (once a number of files are whole but none renamed, or once the first bytes of a
// file are written), and one that makes it use named temporaries as on a file system that
// refuses unnamed ones.
#pragma once

namespace tessarin::print_tool::seam {

// Called each time a file of the run is begun, and each time bytes of it are written.
void file_begun();
void bytes_written();

// Called each time a file of the run is whole. The three may pause the process until its
// standard input ends or a signal ends it.
void file_finished();

// False when the run must behave as on a file system that refuses unnamed temporary files.
bool unnamed_files_allowed();

}  // namespace tessarin::print_tool::seam
