# Defines stuntway::bullet, the three Bullet libraries the physics layer links.
#
# scripts/build-bullet (run by `make deps`) leaves static archives of Debian's own Bullet,
# built Debian's way, in build/deps/bullet: linked in, they save every start the loader's
# work on three shared libraries. Without them, Debian's shared libraries are linked.
# The sanitizer builds always take the shared ones, so CI builds and runs that path too;
# both compute the same bits.
if(STUNTWAY_SANITIZE)
  set(static_bullet_default OFF)
else()
  set(static_bullet_default ON)
endif()
option(STUNTWAY_STATIC_BULLET "Link the static Bullet of scripts/build-bullet when it is there"
       ${static_bullet_default})
set(STUNTWAY_BULLET_DIR ${CMAKE_SOURCE_DIR}/build/deps/bullet CACHE PATH
    "Where scripts/build-bullet leaves its static Bullet")

# Configure again when the script makes or replaces its folder: its rename touches the parent.
get_filename_component(bullet_parent ${STUNTWAY_BULLET_DIR} DIRECTORY)
file(MAKE_DIRECTORY ${bullet_parent})
set_property(DIRECTORY ${CMAKE_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${bullet_parent})

set(bullet_libraries LinearMath BulletCollision BulletDynamics)
set(bullet_static ${STUNTWAY_STATIC_BULLET})
foreach(library IN LISTS bullet_libraries)
  if(NOT EXISTS ${STUNTWAY_BULLET_DIR}/lib/lib${library}.a)
    set(bullet_static OFF)
  endif()
endforeach()

set(STUNTWAY_BULLET_IS_STATIC ${bullet_static})
add_library(stuntway_bullet INTERFACE)
add_library(stuntway::bullet ALIAS stuntway_bullet)
if(bullet_static)
  file(READ ${STUNTWAY_BULLET_DIR}/built bullet_built)
  string(STRIP "${bullet_built}" bullet_built)
  message(STATUS "Bullet: static archives in ${STUNTWAY_BULLET_DIR} (${bullet_built})")
  # Each archive only after those that use it, so one pass of the linker resolves them.
  set(below "Threads::Threads;m")
  foreach(library IN LISTS bullet_libraries)
    add_library(stuntway_bullet_${library} STATIC IMPORTED)
    set_target_properties(stuntway_bullet_${library} PROPERTIES
      IMPORTED_LOCATION ${STUNTWAY_BULLET_DIR}/lib/lib${library}.a
      INTERFACE_INCLUDE_DIRECTORIES ${STUNTWAY_BULLET_DIR}/include/bullet
      INTERFACE_LINK_LIBRARIES "${below}")
    set(below stuntway_bullet_${library})
  endforeach()
  target_link_libraries(stuntway_bullet INTERFACE stuntway_bullet_BulletDynamics)
else()
  if(STUNTWAY_STATIC_BULLET)
    message(STATUS "Bullet: Debian's shared libraries (scripts/build-bullet makes static ones)")
  else()
    message(STATUS "Bullet: Debian's shared libraries")
  endif()
  find_package(PkgConfig REQUIRED)
  pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)
  target_link_libraries(stuntway_bullet INTERFACE PkgConfig::BULLET)
endif()
