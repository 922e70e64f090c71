# The game's assets as the browser build packs them: the same files, with every WAV of the
# sounds and the voice encoded as Ogg Vorbis (a seventh of the bytes or less, decoded by the
# browser build's SDL_mixer) and without the folders' notes.
#   cmake -DSOURCE=DIR -DDESTINATION=DIR -DOGGENC=PATH -P cmake/web_assets.cmake
cmake_minimum_required(VERSION 3.25)
file(GLOB_RECURSE sources RELATIVE ${SOURCE} ${SOURCE}/*)
set(staged "")
foreach(name ${sources})
  if(name MATCHES "(^|/)README\\.md$")
    continue()
  endif()
  if(name MATCHES "^(sounds|voice)/.*\\.wav$")
    string(REGEX REPLACE "\\.wav$" ".ogg" target ${name})
    # Encoded again when the sound or these settings changed.
    if(${SOURCE}/${name} IS_NEWER_THAN ${DESTINATION}/${target} OR ${CMAKE_CURRENT_LIST_FILE} IS_NEWER_THAN ${DESTINATION}/${target})
      get_filename_component(folder ${DESTINATION}/${target} DIRECTORY)
      file(MAKE_DIRECTORY ${folder})
      # The synthesised voice keeps its words at the lowest quality; music and effects want more.
      if(name MATCHES "^voice/")
        set(quality 0)
      else()
        set(quality 3)
      endif()
      execute_process(COMMAND ${OGGENC} --quiet -q ${quality} -o ${DESTINATION}/${target}.tmp ${SOURCE}/${name}
                      RESULT_VARIABLE failed)
      if(failed)
        message(FATAL_ERROR "cannot encode ${SOURCE}/${name} as Ogg Vorbis")
      endif()
      file(RENAME ${DESTINATION}/${target}.tmp ${DESTINATION}/${target})
    endif()
  else()
    set(target ${name})
    configure_file(${SOURCE}/${name} ${DESTINATION}/${target} COPYONLY)
  endif()
  list(APPEND staged ${target})
endforeach()

# A file gone from the assets goes from the package too.
file(GLOB_RECURSE present RELATIVE ${DESTINATION} ${DESTINATION}/*)
foreach(name ${present})
  if(NOT name IN_LIST staged)
    file(REMOVE ${DESTINATION}/${name})
  endif()
endforeach()
