# Stops with a clear message when a build setting does not fit its row.
# Also runs on its own: cmake -D<NAME>=<value>... -P cmake/SettingChecks.cmake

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

