# Address and undefined-behaviour sanitizers, on for the test build.
add_library(orvane_sanitizers INTERFACE)
if(ORVANE_SANITIZE)
  target_compile_options(orvane_sanitizers INTERFACE
    -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(orvane_sanitizers INTERFACE -fsanitize=address,undefined)
endif()
