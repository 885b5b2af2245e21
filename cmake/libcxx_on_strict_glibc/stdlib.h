// <stdlib.h>, and the conversions with a locale that libc++'s <locale>
// calls (see README). locale_t is glibc's struct __locale_struct*, named so
// that <stdlib.h> does not make locale_t visible.
#pragma once

#include_next <stdlib.h>

#ifndef _GNU_SOURCE
#ifdef __cplusplus
extern "C" {
#endif
long long strtoll_l(const char* text, char** end, int base, struct __locale_struct* locale) __THROW;
unsigned long long strtoull_l(const char* text, char** end, int base, struct __locale_struct* locale) __THROW;
float strtof_l(const char* text, char** end, struct __locale_struct* locale) __THROW;
double strtod_l(const char* text, char** end, struct __locale_struct* locale) __THROW;
long double strtold_l(const char* text, char** end, struct __locale_struct* locale) __THROW;
#ifdef __cplusplus
}
#endif
#endif
