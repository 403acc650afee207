# Gives a target of ours the common warnings and, in the test build, the sanitizers.
function(orvane_target target)
  target_link_libraries(${target} PRIVATE orvane_warnings)
  target_link_libraries(${target} PUBLIC orvane_sanitizers)
endfunction()
