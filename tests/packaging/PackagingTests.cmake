# The installed game's files checked with the tools a distribution checks
# them with (Debian packages of scripts/setup.sh's test set): the desktop
# entry, the AppStream metadata, the window the entry names, and the Debian
# package unpacked and played. Packages are made from optimised builds, so
# these run outside the sanitizer build.
if(CRYPTAL_SANITIZE OR NOT TARGET cryptal)
  return()
endif()
set(packaging ${CMAKE_BINARY_DIR}/packaging)

# cryptal_tool_test(<name> <tool> <arguments>...): runs the tool, or fails
# saying it is missing.
function(cryptal_tool_test name tool)
  find_program(${tool}_PROGRAM ${tool})
  if(${tool}_PROGRAM)
    add_test(NAME ${name} COMMAND ${${tool}_PROGRAM} ${ARGN})
  else()
    add_test(NAME ${name} COMMAND sh -c "echo '${tool} is missing: run scripts/setup.sh'; exit 1")
  endif()
  set_tests_properties(${name} PROPERTIES LABELS packaging)
endfunction()

cryptal_tool_test(DesktopEntryValidates desktop-file-validate
                  ${packaging}/${CRYPTAL_DESKTOP_ID}.desktop)
# desktop-file-validate passes an entry with warnings; none is wanted.
set_tests_properties(DesktopEntryValidates PROPERTIES FAIL_REGULAR_EXPRESSION "warning|error")
cryptal_tool_test(AppStreamMetadataValidates appstreamcli validate --no-net --pedantic
                  ${packaging}/${CRYPTAL_DESKTOP_ID}.metainfo.xml)

add_test(NAME WindowClassAndIcon
         COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/window_class_test.sh $<TARGET_FILE:cryptal>
                 ${packaging}/${CRYPTAL_DESKTOP_ID}.desktop)
add_test(NAME DebianPackagePlaysUnpacked
         COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/deb_package_test.sh ${CMAKE_BINARY_DIR})
set_tests_properties(WindowClassAndIcon DebianPackagePlaysUnpacked PROPERTIES LABELS packaging)
