#include "game/variables/StringReference.h"

#include <span>
#include <utility>

#include "engine/core/Format.h"
#include "engine/data/TypeBuilder.h"

VariableBase::ObjectEvent StringReference::FormatArgument::EventValueChanged() const {
    return IsVariable() ? _variable->EventValueAsObjectChanged : VariableBase::ObjectEvent();
}

void StringReference::FormatArgument::SetEventValueChanged(VariableBase::ObjectEvent list) {
    if (IsVariable()) {
        _variable->EventValueAsObjectChanged = std::move(list);
    }
}

Boxed StringReference::FormatArgument::GetArgument() const {
    return IsVariable() ? _variable->GetValueAsObject() : Boxed(_string);
}

StringReference::~StringReference() {
    for (const Handle<VariableBase>& hooked : _scratch.value.hooked) {
        if (VariableBase* variable = hooked.Get()) {
            variable->EventValueAsObjectChanged -= Bind<&StringReference::OnFormatArgumentValueChanged>(this);
        }
    }
}

void StringReference::FormatInto(std::string& out) {
    std::vector<Boxed>& arguments = _scratch.value.arguments;
    arguments.clear();
    for (const FormatArgument& argument : _formatArguments) {
        arguments.push_back(argument.GetArgument());
    }
    FormatTo(out, _format, std::span<const Boxed>(arguments));
}

std::string StringReference::Value() {
    if (_mode != Mode::Format) {
        return PlainValue();
    }
    FormatInto(_value);
    return _value;
}

void StringReference::SetValue(const std::string& value) {
    if (_mode != Mode::Format) {
        PlainSetValue(value);
    }
}

void StringReference::HookSources() {
    if (_mode != Mode::Format) {
        HookVariableThroughValue();
        return;
    }
    for (FormatArgument& argument : _formatArguments) {
        if (argument.IsVariable()) {
            VariableBase::ObjectEvent list = argument.EventValueChanged();
            list += Bind<&StringReference::OnFormatArgumentValueChanged>(this);
            argument.SetEventValueChanged(std::move(list));
            _scratch.value.hooked.emplace_back(argument._variable);
        }
    }
}

void StringReference::OnFormatArgumentValueChanged(const Boxed& /*oldValue*/, const Boxed& /*newValue*/) {
    Scratch& scratch = _scratch.value;
    if (scratch.raising > 0) {
        // A handler of the raise below changed an argument again: this raise formats into fresh
        // strings and touches only the stored text, so the outer raise keeps passing its own pair.
        std::string old = _value;
        std::string now;
        FormatInto(now);
        if (now != old) {
            _value = now;
            Handlers().Invoke(old, now);
        }
        return;
    }
    FormatInto(scratch.next);
    if (scratch.next == _value) {
        return;
    }
    // The outer raise passes buffers of its own (kept between raises, so a text of the same length
    // allocates nothing), never the stored text, which a nested raise or a read may replace.
    scratch.old = _value;
    _value = scratch.next;
    if (HasHandlers()) {
        ++scratch.raising;
        Handlers().Invoke(scratch.old, scratch.next);
        --scratch.raising;
    }
}

void StringReference::Describe(TypeBuilder<StringReference>& type) {
    type.Base<Reference<std::string, StringVariable>>()
        .PACTUM_FIELD(_mode)
        .PACTUM_FIELD(_format)
        .PACTUM_FIELD(_formatArguments);
}

void StringReference::FormatArgument::Describe(TypeBuilder<FormatArgument>& type) {
    type.PACTUM_FIELD(_string).PACTUM_FIELD(_variable);
}
