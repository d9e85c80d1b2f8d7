// Reading integer settings from INI files ("[SECTION]" lines followed by
// "KEY=value" lines). Section and key names compare without regard to case;
// the first matching key of the first matching section counts; lines
// starting with ';' are comments. Paths go through the file layer, so
// ".\test.ini" names test.ini in the program folder.
#pragma once

// The key's value as an integer: leading blanks, an optional sign, decimal
// digits or "0x" and hexadecimal digits; a value without digits gives 0.
// A missing file, section or key, or an empty value, gives defaultValue.
int PlatGetPrivateProfileInt(const char* section, const char* key, int defaultValue, const char* path);
// The key's text (quotes around it removed) into out, cut to outSize - 1
// bytes with its terminator; a missing file, section or key gives
// defaultValue. Answers the bytes copied.
int PlatGetPrivateProfileString(const char* section, const char* key, const char* defaultValue, char* out, int outSize,
                                const char* path);
