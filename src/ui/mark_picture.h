// The small check-mark picture an option window loads at Init and goes on
// without when it is missing.
#pragma once

class BCImage;

// A new picture loaded from path; on failure "Cannot Load 'path'" is
// logged, the picture deleted and null answered.
BCImage* LoadMarkPicture(const char* path);
