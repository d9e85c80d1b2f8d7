// How the developer routines report: each line goes to standard output and
// every output stream is flushed after it, so a routine that stops half way
// has shown everything up to that point. Lines hold game text, so they are
// written in the edition's code page, labels included.
#pragma once

#include <string>

void DevToolPrint(const char* format, ...) __attribute__((format(printf, 1, 2)));

// A label written in the source as UTF-8, in the active code page.
std::string DevToolLabel(const char* utf8);
