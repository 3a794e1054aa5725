#pragma once

// Points a window's instance variable (Form1 .. Form5, StepsWindow) at the window for as long as it lives.
template <class Form>
class InstanceVariable {
public:
    InstanceVariable(Form*& variable, Form* form) : variable_(variable), form_(form) { variable_ = form; }
    ~InstanceVariable()
    {
        if (variable_ == form_)
            variable_ = nullptr;
    }
    InstanceVariable(const InstanceVariable&) = delete;
    InstanceVariable& operator=(const InstanceVariable&) = delete;

private:
    Form*& variable_;
    Form* form_;
};
