#pragma once
// A pop-up that tells the player something: a heading, a line or two, and an OK button bound to
// Close. Other components fill it in and open it (a refused purchase says why).
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Widgets.h"

namespace revline {

class MessageBox : public Component {
public:
    Ref<Text> Heading;
    Ref<Text> Body;

    void show(const std::string& heading, const std::string& body);
    // Sets the texts only (for a window another component opens).
    void setTexts(const std::string& heading, const std::string& body);
    void Close();
};

}  // namespace revline
