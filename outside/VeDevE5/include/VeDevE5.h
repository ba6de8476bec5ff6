#ifndef VEDEVE5_H
#define VEDEVE5_H
/*
 * VeDevE5: the shared store of numbered button pictures. Forms keep only a picture's number;
 * the glyph buttons ask this library for the picture, so every form of every module shows the
 * same set.
 *
 * Linking. The module links the library (libVeDevE5.so) when it is built, and the loader
 * resolves the two entries by name when the module is loaded. Both entries have C linkage
 * (unmangled names) and the platform's C calling convention (System V on x86-64 Linux); a caller
 * that loads the library itself instead casts the looked-up addresses to the pointer types below.
 * No exception ever leaves an entry. Calls come from the user-interface thread; the entries keep
 * no state between calls and may also be called from several threads at once.
 *
 * Pictures. Every picture is made of square images side by side, each 16 x 16 pixels: one image,
 * or two (the normal look, then the disabled look) for pictures of buttons that are disabled
 * often. The width divided by the height is the number of images. Pixels are 32-bit values
 * 0xAARRGGBB (alpha in the high byte), row after row from the top, `width` pixels a row without
 * padding; the background is transparent (alpha 0), every other pixel opaque (alpha 255), and
 * the bottom-left pixel of each image is background.
 *
 * Numbers in use: 1 OK (check mark), 4 clear the list (two images), 8 look up (magnifier),
 * 9 date (calendar), 10 time (clock), 39 users to notify, 47 delete one entry, 60 look up a
 * customer (contact card). GetMaxBmpID answers 60; numbers up to it without a picture make
 * LoadBmp answer false, so the caller shows the number instead.
 */
#include <stdbool.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/*
 * The caller's bitmap that LoadBmp fills. The library calls Resize once it knows the picture's
 * size; the caller makes its bitmap width x height pixels (all transparent) and answers where the
 * library writes them, in the layout described above, or null when it cannot (LoadBmp then
 * answers false). Target is the caller's own pointer, passed back to Resize unchanged.
 */
typedef struct VeDevBitmap {
    void* Target;
    uint32_t* (*Resize)(void* target, int width, int height);
} VeDevBitmap;

/* The highest picture number the library holds. */
int GetMaxBmpID(void);

/*
 * Puts picture number glyphNumber into the bitmap and answers true. Answers false, without
 * calling Resize, when bitmap or its Resize is null or the library has no picture of that number
 * (0, negative, above GetMaxBmpID, or a gap); false also when Resize answers null.
 */
bool LoadBmp(VeDevBitmap* bitmap, int glyphNumber);

typedef int (*GetMaxBmpIDProc)(void);
typedef bool (*LoadBmpProc)(VeDevBitmap* bitmap, int glyphNumber);

#define VEDEVE5_IMAGE_SIZE 16

#ifdef __cplusplus
}
#endif

#endif /* VEDEVE5_H */
