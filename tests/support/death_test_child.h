// For a test whose body runs in a death test's child (the framework's
// threadsafe style starts the binary afresh for it), so that what the body
// leaves in the process-wide objects stays in that child: the body ends
// with EndDeathTestChild, and the test expects exit code 0.
#pragma once

// Writes every failed check of the running test to the error output, which
// the parent shows when the exit code is not the expected one, and ends the
// process at once with 0 when no check failed, else 1. No exit handler or
// static destructor runs.
[[noreturn]] void EndDeathTestChild();
