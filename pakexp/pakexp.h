/* pakexp: extracts files from a ZIP archive into a directory, reporting its
 * progress to a window. One synchronous call does the whole job. */
#ifndef PAKEXP_PAKEXP_H
#define PAKEXP_PAKEXP_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#define PAKEXP_EXPORT __attribute__((visibility("default")))

/* Result codes of ZIP_DECOMPRESS. Code 8 is not used. */
enum {
    ZR_OK = 0,           /* every selected file extracted, CRC-32 values matched */
    ZR_ARCHIVE = 1,      /* not openable, not a ZIP archive, no entries, too many, names too long */
    ZR_NOMEM_WORK = 2,   /* no memory for the work buffer */
    ZR_NOMEM_NAMES = 3,  /* no memory for the name pool */
    ZR_NOMEM_INPUT = 4,  /* no memory for the input buffer */
    ZR_NOMEM_OUTPUT = 5, /* no memory for the output buffer */
    ZR_CRC = 6,          /* a file's CRC-32 or size differs from the archive's (or its data is damaged) */
    ZR_REOPEN = 7,       /* the archive could not be opened again for extraction */
    ZR_EXTRACT = 9,      /* a file could not be created or written, or its method is unsupported */
    ZR_NOMATCH = 10      /* no entry matches FileSpec */
};

/* Options word. */
#define ZO_KEEPPATHS 0x0001 /* extract below the stored directory path */

/* Progress message and its codes (wParam). */
#define ZM_NOTIFY 8000
#define ZN_PROGRESS 8001 /* lParam: low word file percent, high word total percent */
#define ZN_ARCHIVE 8002  /* lParam: const char* archive path, lower case */
#define ZN_FILE 8003     /* lParam: const char* entry name, lower case, "\" separated */
#define ZN_DONE 8004     /* lParam: 0 */

/* A file that fails (codes 6 and 9) is removed rather than left half
 * written; the files extracted before it stay. */

/* Extracts the entries of ArchivePath whose names match FileSpec ("*.*" for
 * all, else DOS wildcards against the base name) into DestDir. NotifyWnd is
 * the raw value of a platform window handle, 0 for no progress messages. */
PAKEXP_EXPORT uint16_t ZIP_DECOMPRESS(const char* ArchivePath, const char* DestDir,
                                      const char* FileSpec, uint16_t Options,
                                      uint32_t NotifyWnd);

/* Library exit procedure; always 1. */
PAKEXP_EXPORT int WEP(int Parameter);

#ifdef __cplusplus
}
#endif

#endif
