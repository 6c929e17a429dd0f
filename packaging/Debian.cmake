# The Debian package (make deb): CPack's DEB generator over the install rules
# above, so the package holds exactly what `make install` puts in place, with its
# dependencies computed by dpkg-shlibdeps. Only what Debian wants beyond a plain
# install is added here: manual pages, shell completion, the .zup file type, and
# the copyright and changelog files.
set(PKG ${CMAKE_CURRENT_LIST_DIR})
set(MAN_OUT ${CMAKE_BINARY_DIR}/man)

# Manual pages written from the programs' own --help, in English and in Russian,
# compressed as Debian keeps them.
set(BRISQUILL_MANPAGES "")
foreach(prog brisquill brisquill-tool)
  if(prog STREQUAL "brisquill")
    set(name_en "brisquill - text editor with tools for Cyrillic text")
    set(name_ru "brisquill - текстовый редактор с инструментами для кириллицы")
    set(see "brisquill-tool(1)")
  else()
    set(name_en "brisquill-tool - Brisquill QV text functions from a shell")
    set(name_ru "brisquill-tool - текстовые функции Brisquill QV из командной строки")
    set(see "brisquill(1), iconv(1), enca(1)")
  endif()
  foreach(lang en ru)
    if(lang STREQUAL "en")
      set(dir ${MAN_OUT}/man1)
      set(install_dir ${CMAKE_INSTALL_MANDIR}/man1)
    else()
      set(dir ${MAN_OUT}/ru/man1)
      set(install_dir ${CMAKE_INSTALL_MANDIR}/ru/man1)
    endif()
    set(page ${dir}/${prog}.1)
    add_custom_command(OUTPUT ${page}.gz
      COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}
      COMMAND ${PKG}/make-manpage $<TARGET_FILE:${prog}> ${lang} "${name_${lang}}" "${see}" ${page}
      COMMAND gzip -9nf ${page}
      DEPENDS ${prog} ${PKG}/make-manpage
      COMMENT "Manual page ${prog}(1), ${lang}"
      VERBATIM)
    list(APPEND BRISQUILL_MANPAGES ${page}.gz)
    install(FILES ${page}.gz DESTINATION ${install_dir})
  endforeach()
endforeach()
add_custom_target(manpages ALL DEPENDS ${BRISQUILL_MANPAGES})

install(FILES ${PKG}/brisquill-tool.bash-completion DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions
        RENAME brisquill-tool)
install(FILES ${PKG}/brisquill-zup.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages RENAME brisquill.xml)

# /usr/share/doc/brisquill: the copyright file and the package's changelog.
set(DOC_OUT ${CMAKE_BINARY_DIR}/doc)
configure_file(${PKG}/changelog ${DOC_OUT}/changelog.Debian @ONLY)
add_custom_command(OUTPUT ${DOC_OUT}/changelog.Debian.gz
  COMMAND gzip -9nfk ${DOC_OUT}/changelog.Debian
  DEPENDS ${DOC_OUT}/changelog.Debian
  VERBATIM)
add_custom_target(package_docs ALL DEPENDS ${DOC_OUT}/changelog.Debian.gz)
install(FILES ${PKG}/copyright ${DOC_OUT}/changelog.Debian.gz DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/brisquill)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME brisquill)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/packages)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_CONTACT "Brisquill QV developers <developers@brisquill.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "text editor with tools for Cyrillic text")
# The long description; CPack puts the summary above it and indents it.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Brisquill QV is a single-document plain-text editor with a Russian user
interface and many text tools for Russian-speaking users: Cyrillic code
page conversion and detection, letter case, keyboard-layout repair,
transliteration, Base64, encryption with a key, line edits, templates and
macros, numbers and money amounts in Russian words, a formula calculator,
text comparison, spelling and JavaScript macro scripts, with plugins and
external programs.

brisquill-tool offers the same text functions from a shell.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_SECTION editors)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://brisquill.org/")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS OFF) # the allocator has no version of its own to declare
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# Spelling checks with these when they are installed, and says so when not.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "hunspell-ru, hunspell-en-us")
# libbrisquillmm.so sits in the system's library folder: the linker's cache is
# brought up to date by dpkg's trigger (CPack adds an ldconfig call of its own too).
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${PKG}/triggers)
# dpkg-shlibdeps looks for the project's own library where the build put it.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${CMAKE_BINARY_DIR}/bin)
include(CPack)

# Builds the package from this build and checks it (lintian, contents, a run from
# an unpacked root, the manual pages, the completion).
add_test(NAME deb_package COMMAND ${CMAKE_SOURCE_DIR}/tests/package/deb-package-test ${CMAKE_BINARY_DIR} ${PROJECT_VERSION})
set_tests_properties(deb_package PROPERTIES TIMEOUT 900)
