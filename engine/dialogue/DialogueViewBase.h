#pragma once

#include <cstddef>
#include <functional>
#include <span>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Fwd.h"
#include "engine/dialogue/VirtualMachine.h"

namespace Yarn {

// What a DialogueRunner shows its dialogue on: lines, option sets and the commands no handler
// answered. The runner waits after a line until `onFinished` is called and after options until
// `onSelected(i)` is (0-based); either may be called at once, inside the call, or later. A
// callback kept past the end of its dialogue does nothing. The texts are valid during the call
// only: copy what you keep.
class DialogueViewBase : public Component {
public:
    virtual void DialogueStarted() {}
    virtual void RunLine(const DeliveredText& line, std::function<void()> onFinished) = 0;
    virtual void RunOptions(std::span<const DeliveredText> options,
                            std::function<void(std::size_t)> onSelected) = 0;
    // The whole text of a command that no handler answered; the dialogue goes on at once.
    virtual void RunCommand(std::string_view /*text*/) {}
    virtual void DialogueComplete() {}
};

}  // namespace Yarn
