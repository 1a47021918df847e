#pragma once

#include <QString>

// Where the program's own files lie. An installed program finds them beside its folder (the
// data folder <prefix>/share/ruvo, the private library folder <prefix>/lib/<triplet>/ruvo),
// wherever the whole tree was unpacked; a program run from its build folder finds them in the
// source and build trees. Nothing of the build folder is read once the installed data folder
// is there.
namespace installlayout {

// The folder of the running program's file, from the kernel (no application object needed).
QString programFolder();
// <program folder>/../share/ruvo (or wherever the build put it); empty when not installed.
QString installedDataFolder();

// The shell's first pictures, drawn when the program was built.
QString shellPicturesFile();
// The sample library's sources (library.json, texts, covers' plan, about document, tree).
QString sampleSourceFolder();
// The folder of the PDF engine module: the private library folder of an installation, else
// the build's folder.
QString engineModuleFolder();
// The program that typesets the sample library's publications.
QString sampleTypesetter();

} // namespace installlayout
