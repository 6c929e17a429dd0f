# Fails when a file under SRC and TESTS, other than the editor's own files (the
# pane, its widget and the highlighters), names the widget's classes or sends it
# one of its messages: everything else reaches the text through TextEditor.
file(GLOB_RECURSE files ${SRC}/*.cpp ${SRC}/*.h ${TESTS}/*.cpp ${TESTS}/*.h)
foreach(f ${files})
  if(f MATCHES "/src/app/(TextEditor[A-Za-z]*|EditorWidget|Highlighters)\\.(cpp|h)$")
    continue()
  endif()
  file(STRINGS ${f} hits REGEX "QsciScintilla|SCI_[A-Z]|SCN_[A-Z]")
  if(hits)
    message(FATAL_ERROR "Only the editor's own files speak to the widget; use TextEditor's operations: ${f}: ${hits}")
  endif()
endforeach()
