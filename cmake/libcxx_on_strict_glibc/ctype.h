// <ctype.h>, and the one extension libc++'s <__locale> calls (see README).
#pragma once

#include_next <ctype.h>

#ifndef _GNU_SOURCE
#ifdef __cplusplus
extern "C" {
#endif
// In parentheses: with _XOPEN_SOURCE, glibc also defines isascii as a macro.
int(isascii)(int c) __THROW;
#ifdef __cplusplus
}
#endif
#endif
