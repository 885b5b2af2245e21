# Texts fixed at build time: the contact addresses on the notice screen and
# each program's one-row credit banner. Each must fit its row, so a value that
# does not fit stops the configure step here instead of spoiling a screen.

set(OMBRU_CONTACT_EMAIL "ombru@example.org" CACHE STRING
    "Contact e-mail address shown on the notice screen (at most 58 characters)")
set(OMBRU_WEB_ADDRESS "https://ombru.example.org/" CACHE STRING
    "Web address shown on the notice screen (at most 76 characters)")
set(OMBRU_CREDIT_BANNER
    "OMBRU  The Electronic Gateway to I Ching   Copyright (C) 2026 The Ombru Authors"
    CACHE STRING "Credit banner on the bottom row of ombru's figure screen (at most 79 characters)")
set(SORVEL_CREDIT_BANNER
    "SORVEL  Five-Element Decisions by I Ching  Copyright (C) 2026 The Ombru Authors"
    CACHE STRING "Credit banner on the bottom row of sorvel's figure screen (at most 79 characters)")

function(ombru_check_setting name max)
  set(value "${${name}}")
  string(LENGTH "${value}" length)
  if(length EQUAL 0)
    message(FATAL_ERROR "${name} is empty; give it a value of 1 to ${max} characters.")
  endif()
  if(length GREATER ${max})
    message(FATAL_ERROR "${name} is ${length} characters long but its row holds only ${max}: \"${value}\"")
  endif()
  if(NOT value MATCHES "^[ -~]+$")
    message(FATAL_ERROR "${name} may hold only printable ASCII characters: \"${value}\"")
  endif()
  if(value MATCHES "[\"\\\\]")
    message(FATAL_ERROR "${name} may not hold a double quote or a backslash: \"${value}\"")
  endif()
endfunction()

ombru_check_setting(OMBRU_CONTACT_EMAIL 58)
ombru_check_setting(OMBRU_WEB_ADDRESS 76)
ombru_check_setting(OMBRU_CREDIT_BANNER 79)
ombru_check_setting(SORVEL_CREDIT_BANNER 79)

set(OMBRU_GENERATED_DIR ${CMAKE_BINARY_DIR}/generated)
configure_file(${CMAKE_CURRENT_LIST_DIR}/build_settings.h.in
               ${OMBRU_GENERATED_DIR}/build_settings.h @ONLY)
add_library(build_settings INTERFACE)
target_include_directories(build_settings INTERFACE ${OMBRU_GENERATED_DIR})
