// JPEG through libjpeg, read from memory. libjpeg reports errors by a long
// jump, so the decoding state lives in one record reached by pointer and
// nothing with a destructor sits between the jump and its target.
#include <csetjmp>
#include <cstddef>
#include <cstdio>
#include <cstring>

#include <jerror.h>
#include <jpeglib.h>

#include "platform/gfx/image_decode.h"

namespace {

struct JpegError {
  jpeg_error_mgr mgr;
  jmp_buf jump;
};

struct JpegSource {
  jpeg_source_mgr mgr;
  bool ranOut;
};

const JOCTET kEoi[2] = {0xFF, JPEG_EOI};
constexpr long JPEG_MAX_LIBRARY_MEMORY = 160L * 1024 * 1024;

void OnError(j_common_ptr cinfo) { longjmp(reinterpret_cast<JpegError*>(cinfo->err)->jump, 1); }
// The warnings of data that ends before the picture does fail the decode at
// once; other warnings are let pass, as before.
void OnMessage(j_common_ptr cinfo, int level) {
  int code = cinfo->err->msg_code;
  if (level < 0 && (code == JWRN_JPEG_EOF || code == JWRN_HIT_MARKER))
    longjmp(reinterpret_cast<JpegError*>(cinfo->err)->jump, 1);
}
void InitSource(j_decompress_ptr) {}
// The whole file is in memory from the start: asking for more means the
// file ended early. libjpeg would fill the rest with grey; the image is
// failed afterwards instead.
boolean FillInput(j_decompress_ptr cinfo) {
  JpegSource* src = reinterpret_cast<JpegSource*>(cinfo->src);
  src->ranOut = true;
  src->mgr.next_input_byte = kEoi;
  src->mgr.bytes_in_buffer = 2;
  return TRUE;
}
void SkipInput(j_decompress_ptr cinfo, long count) {
  JpegSource* src = reinterpret_cast<JpegSource*>(cinfo->src);
  if (count <= 0) return;
  if (size_t(count) > src->mgr.bytes_in_buffer) {
    FillInput(cinfo);
    return;
  }
  src->mgr.next_input_byte += count;
  src->mgr.bytes_in_buffer -= size_t(count);
}
void TermSource(j_decompress_ptr) {}

struct JpegJob {
  jpeg_decompress_struct cinfo;
  JpegError err;
  JpegSource src;
  const uint8_t* data;
  size_t size;
  GfxDecodedImage* out;
};

// Answers true when the whole image was read from the bytes given.
bool RunJpeg(JpegJob* job) {
  job->cinfo.err = jpeg_std_error(&job->err.mgr);
  job->err.mgr.error_exit = OnError;
  job->err.mgr.emit_message = OnMessage;
  if (setjmp(job->err.jump)) {
    jpeg_destroy_decompress(&job->cinfo);
    return false;
  }
  jpeg_create_decompress(&job->cinfo);
  job->src.mgr.init_source = InitSource;
  job->src.mgr.fill_input_buffer = FillInput;
  job->src.mgr.skip_input_data = SkipInput;
  job->src.mgr.resync_to_restart = jpeg_resync_to_restart;
  job->src.mgr.term_source = TermSource;
  job->src.mgr.next_input_byte = job->data;
  job->src.mgr.bytes_in_buffer = job->size;
  job->src.ranOut = false;
  job->cinfo.src = &job->src.mgr;
  // Progressive files keep every coefficient in the library's memory; a
  // header claiming more than this is refused there instead of allocated.
  job->cinfo.mem->max_memory_to_use = JPEG_MAX_LIBRARY_MEMORY;
  jpeg_read_header(&job->cinfo, TRUE);
  job->cinfo.out_color_space = JCS_EXT_BGRX;  // X8R8G8B8 in memory order
  if (job->cinfo.image_width > GFX_IMAGE_MAX_SIDE || job->cinfo.image_height > GFX_IMAGE_MAX_SIDE) {
    jpeg_destroy_decompress(&job->cinfo);
    return false;
  }
  jpeg_start_decompress(&job->cinfo);
  if (job->cinfo.output_components != 4 || job->src.ranOut ||
      !GfxInitDecodedImage(job->out, GFX_IFF_JPG, GFX_FMT_X8R8G8B8, job->cinfo.output_width, 1)) {
    jpeg_destroy_decompress(&job->cinfo);
    return false;
  }
  // The picture grows with the rows decoded, so a header claiming far more
  // than the data holds fails at the data's end, not after a huge allocation.
  job->out->Height = job->out->Levels[0].Height = job->cinfo.output_height;
  GfxImageLevel* lv = &job->out->Levels[0];
  lv->Bits.clear();
  while (job->cinfo.output_scanline < job->cinfo.output_height) {
    size_t at = size_t(job->cinfo.output_scanline) * lv->Pitch;
    lv->Bits.resize(at + lv->Pitch);
    JSAMPROW row = lv->Bits.data() + at;
    jpeg_read_scanlines(&job->cinfo, &row, 1);
  }
  jpeg_finish_decompress(&job->cinfo);
  jpeg_destroy_decompress(&job->cinfo);
  return !job->src.ranOut;
}

}  // namespace

GfxResult GfxDecodeJpeg(const uint8_t* data, size_t size, GfxDecodedImage* out) {
  JpegJob* job = new JpegJob;
  std::memset(job, 0, sizeof *job);
  job->data = data;
  job->size = size;
  job->out = out;
  bool ok = RunJpeg(job);
  delete job;
  if (!ok) {
    *out = GfxDecodedImage{};
    return GFX_XERR_INVALIDDATA;
  }
  // The padding byte of BGRX is whatever the library left there.
  for (uint8_t *p = out->Levels[0].Bits.data() + 3, *end = p + out->Levels[0].Bits.size() - 3; p < end; p += 4)
    *p = 0xFF;
  return GFX_OK;
}
