# The key and vector texts of the string ciphers are build settings: they are
# written into a generated header in the build folder, never into the sources.
set(PELLORA_AES_KEY "!ippEAYADDehTzXJY:DbmG^mHrGG2?.s" CACHE STRING "AES-256 key: 32 printable ASCII characters")
set(PELLORA_AES_IV "JZGdgq!^wo~xI-rs" CACHE STRING "AES vector: 16 printable ASCII characters")
set(PELLORA_DES_KEY "T-mff370" CACHE STRING "DES key: 8 printable ASCII characters")
set(PELLORA_DES_IV "CLwbH0Mi80m.Yjh-" CACHE STRING "DES vector: 16 printable ASCII characters (first 8 used)")
mark_as_advanced(PELLORA_AES_KEY PELLORA_AES_IV PELLORA_DES_KEY PELLORA_DES_IV)

function(_pellora_cipher_setting var length)
  string(LENGTH "${${var}}" _len)
  if(NOT _len EQUAL ${length})
    message(FATAL_ERROR "${var} must be ${length} characters long, not ${_len}")
  endif()
  if(NOT "${${var}}" MATCHES "^[ -~]+$")
    message(FATAL_ERROR "${var} must be printable ASCII")
  endif()
  # As a C string literal.
  string(REPLACE "\\" "\\\\" _lit "${${var}}")
  string(REPLACE "\"" "\\\"" _lit "${_lit}")
  set(${var}_LITERAL "\"${_lit}\"" PARENT_SCOPE)
endfunction()

# pellora_cipher_settings(TARGET): gives TARGET the generated "persistence/CipherSettings.h".
function(pellora_cipher_settings target)
  _pellora_cipher_setting(PELLORA_AES_KEY 32)
  _pellora_cipher_setting(PELLORA_AES_IV 16)
  _pellora_cipher_setting(PELLORA_DES_KEY 8)
  _pellora_cipher_setting(PELLORA_DES_IV 16)
  set(_dir ${CMAKE_BINARY_DIR}/generated)
  configure_file(${PROJECT_SOURCE_DIR}/src/persistence/CipherSettings.h.in
                 ${_dir}/persistence/CipherSettings.h @ONLY)
  target_include_directories(${target} PRIVATE ${_dir})
endfunction()
