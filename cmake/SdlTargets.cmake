# SDL and its companions built as static libraries only (vcpkg's static triplets, a source
# build with shared libraries off) export "NAME::NAME-static" and no "NAME::NAME": the rest of
# the build links the plain name, which then stands for the static one.
foreach(package SDL2 SDL2_image SDL2_ttf SDL2_mixer)
  if(NOT TARGET ${package}::${package} AND TARGET ${package}::${package}-static)
    add_library(${package}::${package} ALIAS ${package}::${package}-static)
  endif()
endforeach()
