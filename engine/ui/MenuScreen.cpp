/*
 * Registers the menu screen's fields with reflection under their own names. The component is plain
 * data: this is all the code it has besides its defaults.
 */
#include "engine/ui/MenuScreen.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"

using revline::MenuScreen;
REVLINE_COMPONENT(MenuScreen, field(&MenuScreen::defaultFocus, "defaultFocus"),
                  field(&MenuScreen::cancelButton, "cancelButton"), field(&MenuScreen::escapeCancels, "escapeCancels"),
                  field(&MenuScreen::modal, "modal"), field(&MenuScreen::previousButton, "previousButton"),
                  field(&MenuScreen::nextButton, "nextButton"), field(&MenuScreen::focusColor, "focusColor"))
