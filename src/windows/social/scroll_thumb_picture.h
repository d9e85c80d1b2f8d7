// The scroll thumb picture the social list windows load at Init.
#pragma once

class BCImage;

// A new picture loaded from path; on failure "[path] Load Error" is logged,
// the picture deleted and null answered.
BCImage* LoadThumbPicture(const char* path);
