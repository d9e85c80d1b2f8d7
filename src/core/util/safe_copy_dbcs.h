// Bounded text copy that never splits a double-byte character of the
// edition's code page: where the last character that would fit is a lead
// byte whose trail byte would not, the copy ends before the lead byte. Every
// bounded copy of window text goes through it, so a cut never leaves half a
// character for the font or the server to choke on.
#pragma once

// Copies at most maxBytes bytes of source into destination and terminates
// it (destination holds at least maxBytes + 1 bytes). Answers the number of
// bytes copied; 0 with an empty destination for a null source, and 0 with
// nothing written for a negative maxBytes or a null destination.
int SafeCopyDbcs(char* destination, const char* source, int maxBytes);
