// <stdio.h>, and the one extension libc++'s <locale> calls (see README).
#pragma once

#include_next <stdio.h>

#ifndef _GNU_SOURCE
#ifdef __cplusplus
extern "C" {
#endif
int vasprintf(char** out, const char* format, __builtin_va_list arguments) __THROWNL;
#ifdef __cplusplus
}
#endif
#endif
