#pragma once

// The folders this program was built from and into, for running it from the build tree. They are
// compiled into one generated file alone (BuildTree.cpp in the build folder): every other object is
// then the same whichever folder the sources were cloned to, and a clone elsewhere reuses the
// compiler cache instead of recompiling everything.
namespace engine::build_tree {

// The source tree's content folder.
const char* ContentDir();
// What the build adds to the content (the fonts copied from the system): <build>/content.
const char* BuiltContentDir();

}  // namespace engine::build_tree
