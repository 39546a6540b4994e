# Run at install time, when the prefix is known: writes the desktop entry with
# the installed launcher's path in its Exec key, quoted as desktop entries
# quote arguments, so that no character of the path is read as syntax.

function(desktop_entry_exec path out)
  if(path MATCHES "[\n\r]")
    message(FATAL_ERROR "The install path cannot hold a line break: ${path}")
  endif()
  # Inside the double quotes of Exec, these four take a backslash ...
  string(REPLACE "\\" "\\\\" quoted "${path}")
  string(REPLACE "\"" "\\\"" quoted "${quoted}")
  string(REPLACE "`" "\\`" quoted "${quoted}")
  string(REPLACE "$" "\\$" quoted "${quoted}")
  set(quoted "\"${quoted}\"")
  # ... then the value, being a string, doubles every backslash, and a
  # percent sign that is no field code is written twice.
  string(REPLACE "\\" "\\\\" quoted "${quoted}")
  string(REPLACE "%" "%%" quoted "${quoted}")
  set(${out} "${quoted}" PARENT_SCOPE)
endfunction()

if(IS_ABSOLUTE "${MUBO_BINDIR}")
  set(launcher "${MUBO_BINDIR}/mubo-desktop")
else()
  set(launcher "${CMAKE_INSTALL_PREFIX}/${MUBO_BINDIR}/mubo-desktop")
endif()
desktop_entry_exec("${launcher}" MUBO_DESKTOP_EXEC)
configure_file("${MUBO_DESKTOP_TEMPLATE}" "${MUBO_DESKTOP_STAGING}/mubo.desktop" @ONLY)
if(IS_ABSOLUTE "${MUBO_DATADIR}")
  set(applications "${MUBO_DATADIR}/applications")
else()
  set(applications "${CMAKE_INSTALL_PREFIX}/${MUBO_DATADIR}/applications")
endif()
file(INSTALL DESTINATION "${applications}" TYPE FILE FILES "${MUBO_DESKTOP_STAGING}/mubo.desktop")
