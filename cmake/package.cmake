# The Debian package made by `cpack` in the build folder: its dependencies
# are those dpkg-shlibdeps finds in the programs (the C library: ncurses and
# the C++ runtime are linked into them, except in sanitizer builds) and in
# their helpers (cairo for books-pdf, libofx and the C++ runtime for
# books-ofx);
# the CUPS client that prints is recommended, as printing can also go to a
# file or a command, and so is the font of the PDF print jobs (without it
# another font takes its place, each character still in its column).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME booksuite)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "booksuite maintainers <maintainers@booksuite.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "small-business books for the terminal: ledger, payables, payroll")
set(CPACK_PACKAGE_DESCRIPTION
    "Three keyboard-driven full-screen programs for the owner or bookkeeper\n\
of a small firm: ledra, the general ledger with its financial statements;\n\
bilra, accounts payable with vendor checks; wagra, payroll with\n\
withholding, paychecks and the quarterly reports. The books are kept in\n\
one data directory of fixed-size record files. make_sample_books makes\n\
the books of a sample company to try them on.")
set(CPACK_DEBIAN_PACKAGE_SECTION office)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "cups-client, fonts-dejavu-core")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_STRIP_FILES ON)
# The package and cpack's work folder go to the build folder, whichever
# folder cpack is run from, never into the checkout.
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR})
include(CPack)
