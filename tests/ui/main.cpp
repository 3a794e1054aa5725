#include <gtest/gtest.h>

#include <cstdlib>

#include "ui/Startup.h"
#include "ui/toolkit/Application.h"

namespace {

// The windows are tested as the program runs them, over the arithmetic its start-up sets.
class ProgramArithmetic : public ::testing::Environment {
public:
    void SetUp() override { StartArithmetic(); }
};

}  // namespace

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    ::testing::InitGoogleTest(&argc, argv);
    toolkit::Application app(argc, argv);
    ::testing::AddGlobalTestEnvironment(new ProgramArithmetic);
    return RUN_ALL_TESTS();
}
