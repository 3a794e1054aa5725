#pragma once

#include "core/NumberText.h"

// Sets DecimalMark for as long as it lives and puts the previous one back.
class DecimalMarkScope {
public:
    explicit DecimalMarkScope(char mark) : saved_(DecimalMark) { DecimalMark = mark; }
    ~DecimalMarkScope() { DecimalMark = saved_; }
    DecimalMarkScope(const DecimalMarkScope&) = delete;
    DecimalMarkScope& operator=(const DecimalMarkScope&) = delete;

private:
    char saved_;
};
