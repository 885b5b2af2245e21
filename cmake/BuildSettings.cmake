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

include(${CMAKE_CURRENT_LIST_DIR}/SettingChecks.cmake)

set(OMBRU_GENERATED_DIR ${CMAKE_BINARY_DIR}/generated)
configure_file(${CMAKE_CURRENT_LIST_DIR}/build_settings.h.in
               ${OMBRU_GENERATED_DIR}/build_settings.h @ONLY)
add_library(build_settings INTERFACE)
target_include_directories(build_settings INTERFACE ${CMAKE_BINARY_DIR})
