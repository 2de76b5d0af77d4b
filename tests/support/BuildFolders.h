#pragma once

// The source and build folders of the tree under test: tests find the programs they run and their
// fixtures there. Compiled into one generated file alone (see engine/core/BuildTree.h for why).
namespace testing_support {

const char* SourceDir();
const char* BinaryDir();

}  // namespace testing_support
