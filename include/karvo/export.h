/* export.h - export, import and C-linkage macros of the KarvoBase libraries.
 *
 * Every shared library built from this tree hides its symbols by default; a
 * declaration is public only when it carries the export macro of its library:
 *
 *   KARVO_API         libKarvoBase (the product)
 *   KARVO_BASE_API    libBase, the host's base library stand-in (reporting,
 *                     undo manager, signals, file operations)
 *   KARVO_MEMORY_API  libMemory_s, the host's tagged memory service stand-in
 *
 * On Windows each macro is dllexport while its own library is compiled and
 * dllimport for its users; elsewhere it sets default visibility. Plain-function
 * headers wrap their declarations in KARVO_BEGIN_C / KARVO_END_C so that C and
 * C++ callers see the same unmangled names. */
#ifndef KARVO_EXPORT_H
#define KARVO_EXPORT_H

#if defined(_WIN32) || defined(__CYGWIN__)
#define KARVO_DLL_EXPORT __declspec(dllexport)
#define KARVO_DLL_IMPORT __declspec(dllimport)
#else
#define KARVO_DLL_EXPORT __attribute__((visibility("default")))
#define KARVO_DLL_IMPORT __attribute__((visibility("default")))
#endif

#if defined(KARVO_STATIC)
#define KARVO_API
#define KARVO_BASE_API
#define KARVO_MEMORY_API
#else
#if defined(KARVO_BUILDING_KARVOBASE)
#define KARVO_API KARVO_DLL_EXPORT
#else
#define KARVO_API KARVO_DLL_IMPORT
#endif
#if defined(KARVO_BUILDING_BASE)
#define KARVO_BASE_API KARVO_DLL_EXPORT
#else
#define KARVO_BASE_API KARVO_DLL_IMPORT
#endif
#if defined(KARVO_BUILDING_MEMORY)
#define KARVO_MEMORY_API KARVO_DLL_EXPORT
#else
#define KARVO_MEMORY_API KARVO_DLL_IMPORT
#endif
#endif

#ifdef __cplusplus
#define KARVO_BEGIN_C extern "C" {
#define KARVO_END_C }
#else
#define KARVO_BEGIN_C
#define KARVO_END_C
#endif

/* printf-style format checking where the compiler offers it. */
#if defined(__GNUC__) && defined(_WIN32)
#define KARVO_PRINTF(fmt, args) __attribute__((format(gnu_printf, fmt, args)))
#elif defined(__GNUC__)
#define KARVO_PRINTF(fmt, args) __attribute__((format(printf, fmt, args)))
#else
#define KARVO_PRINTF(fmt, args)
#endif

#endif /* KARVO_EXPORT_H */
