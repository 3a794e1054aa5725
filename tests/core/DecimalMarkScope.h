#pragma once

#include "core/NumberText.h"

// Sets DecimalMark for one test and puts the previous one back.
class DecimalMarkScope {
public:
    explicit DecimalMarkScope(char mark) : saved_(DecimalMark) { DecimalMark = mark; }
    ~DecimalMarkScope() { DecimalMark = saved_; }
    DecimalMarkScope(const DecimalMarkScope&) = delete;
    DecimalMarkScope& operator=(const DecimalMarkScope&) = delete;

private:
    char saved_;
};
