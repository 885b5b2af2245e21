// <pthread.h>, and the one extension libc++'s <__mutex_base> calls (see
// README).
#pragma once

#include_next <pthread.h>

#ifndef _GNU_SOURCE
#ifdef __cplusplus
extern "C" {
#endif
int pthread_cond_clockwait(pthread_cond_t* condition, pthread_mutex_t* mutex, clockid_t clock,
                           const struct timespec* deadline);
#ifdef __cplusplus
}
#endif
#endif
