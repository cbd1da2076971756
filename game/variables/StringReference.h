#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Boxed.h"
#include "engine/core/Handle.h"
#include "engine/data/EnumNames.h"

#include "game/variables/Reference.h"
#include "game/variables/StringVariable.h"
#include "game/variables/VariableBase.h"

// A string reference that can also format its value: in mode Format, _format is filled with the
// arguments (constants or variables of any type) through the game's formatter, and the text is
// formatted again whenever an argument variable changes; its handlers hear (old text, new text)
// when the text really changed. Writes are ignored in mode Format. A bad format (an unbalanced
// brace, a missing argument) shows the format as written and logs the formatter's error.
class StringReference : public Reference<std::string, StringVariable> {
public:
    static void Describe(TypeBuilder<StringReference>& type);

    enum class Mode : std::int32_t { Value = 0, Format = 1 };

    // One argument: a variable's value when one is linked, else the string.
    class FormatArgument {
    public:
        static void Describe(TypeBuilder<FormatArgument>& type);
        std::string _string;
        VariableBase* _variable = nullptr;

        FormatArgument() = default;
        FormatArgument(std::string str, VariableBase* variable)
            : _string(std::move(str)), _variable(variable) {}

        bool IsVariable() const { return _variable != nullptr; }
        // The variable's untyped change list (empty without a variable).
        VariableBase::ObjectEvent EventValueChanged() const;
        void SetEventValueChanged(VariableBase::ObjectEvent list);
        Boxed GetArgument() const;
    };

    // Serialized fields, after the inherited ones.
    Mode _mode = Mode::Value;
    std::string _format = "{0}";
    std::vector<FormatArgument> _formatArguments{FormatArgument()};

    using Reference::Reference;
    StringReference(const StringReference&) = default;
    ~StringReference() override;

    std::string Value() override;
    void SetValue(const std::string& value) override;

protected:
    void HookSources() override;

private:
    void FormatInto(std::string& out);
    void OnFormatArgumentValueChanged(const Boxed& oldValue, const Boxed& newValue);

    // Working buffers kept between formats, so re-formatting a text of the same length allocates
    // nothing.
    struct Scratch {
        std::vector<Boxed> arguments;
        std::string old;  // the pair an outermost raise passes
        std::string next;
        std::vector<Handle<VariableBase>> hooked;
        int raising = 0;
    };
    NotCopied<Scratch> _scratch;
};
PACTUM_ENUM_NAMES(StringReference::Mode, "StringReference.Mode", Value, Format);
