// Forced in front of every source file by the posix-libcxx preset, which
// builds against glibc with POSIX.1-2008 only, as a stand-in for macOS and
// the BSDs. libc++'s own headers call a few glibc extensions on Linux; this
// declares just those, so that libc++ compiles while the project's code
// still sees nothing beyond POSIX.1-2008 (the GNU calls for pipes with
// flags, the program's own name and the like stay undeclared and fail the
// build).
#pragma once

#ifndef _GNU_SOURCE

#include <locale.h>
#include <pthread.h>
#include <stdarg.h>
#include <time.h>

#ifdef __cplusplus
extern "C" {
#endif

// With glibc's own exception specifications, so that a source file that
// asks for more of POSIX (_XOPEN_SOURCE) and gets isascii declared agrees.
int isascii(int c) __THROW;
int vasprintf(char** out, const char* format, va_list arguments) __THROWNL;
long long strtoll_l(const char* text, char** end, int base, locale_t locale) __THROW;
unsigned long long strtoull_l(const char* text, char** end, int base, locale_t locale) __THROW;
float strtof_l(const char* text, char** end, locale_t locale) __THROW;
double strtod_l(const char* text, char** end, locale_t locale) __THROW;
long double strtold_l(const char* text, char** end, locale_t locale) __THROW;
int pthread_cond_clockwait(pthread_cond_t* condition, pthread_mutex_t* mutex, clockid_t clock,
                           const struct timespec* deadline);

#ifdef __cplusplus
}
#endif

#endif
