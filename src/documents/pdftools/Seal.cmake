# Seals the PDF tools module once it is linked (run by the build, cmake -P):
#   MODULE  the module's file
# Appends the seal mark and the SHA-256 of every byte before it
# (platform/ModuleFile.h): the documents and the update take no module whose
# seal is missing or does not match its bytes, so that a module cut short or
# with bytes overwritten is refused before it is loaded.
file(SHA256 "${MODULE}" hash)
file(APPEND "${MODULE}" "velmora-seal:${hash}")
