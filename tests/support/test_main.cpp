#include <gtest/gtest.h>

#include "forms/runtime.h"

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  forms::Initialise();
  return RUN_ALL_TESTS();
}
