#pragma once

#include <optional>
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Fwd.h"
#include "engine/core/Handle.h"

class Skin;
class Text;

// One skin's row in the shop. Every frame it shows the skin's state against the balance: a skin not
// bought yet shows its price (in `_shortColor` when the balance does not cover it) and "Buy"; a
// bought one shows "Owned" and "Wear"; the one worn shows "Worn" and "Wearing". Buy (bound to the
// row's button) buys and wears, or only wears a bought skin; a tap the balance does not cover says
// so in `_notice` (shared by the rows) for `_noticeSeconds`.
class SkinShopRow : public Component {
public:
    static void Describe(TypeBuilder<SkinShopRow>& type);

    // Serialized fields.
    Skin* _skin = nullptr;
    Handle<Text> _price;
    Handle<Text> _label;
    Handle<Text> _notice;
    float _noticeSeconds = 2.5f;
    Color _shortColor{1.0f, 0.612f, 0.565f, 1.0f};  // the price when the balance falls short

    void Buy();

protected:
    void Update() override;

private:
    void Refresh();

    float _noticeLeft = 0.0f;
    std::string _noticeShown;          // what this row put in the notice, so it clears only its own
    std::optional<Color> _priceColor;  // the price's colour as the scene gave it
};
