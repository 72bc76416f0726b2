/*
 * Fills the two text widgets of a pop-up and switches its whole object on or off; show writes the
 * texts before activating, so the box opens with its new message in place.
 */
#include "game/menus/MessageBox.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"

namespace revline {

// An unassigned widget is skipped, so a box without a heading still gets its body.
void MessageBox::setTexts(const std::string& heading, const std::string& body) {
    if (Heading) Heading->text = heading;
    if (Body) Body->text = body;
}

void MessageBox::show(const std::string& heading, const std::string& body) {
    setTexts(heading, body);
    gameObject().setActive(true);
}

void MessageBox::Close() { gameObject().setActive(false); }

}  // namespace revline

using revline::MessageBox;
REVLINE_COMPONENT(MessageBox, field(&MessageBox::Heading, "Heading"), field(&MessageBox::Body, "Body"),
                  op("Close", &MessageBox::Close))
