# Gives a layer's target an include root that holds the layer alone: a folder
# of the build tree with one link, named after the layer, to the layer's own
# folder. A file then reaches <layer/...> only for the layers its target links,
# so that a layer can include only what lies beneath it.
function(impeller_layer_include_root target layer)
  set(root ${PROJECT_BINARY_DIR}/include/${layer})
  file(MAKE_DIRECTORY ${root})
  file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${root}/${layer} SYMBOLIC)
  target_include_directories(${target} PUBLIC ${root})
endfunction()
