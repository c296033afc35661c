"""The roles the tests look for, by names of the suite's own.

A screen reader goes by a control's role, which AT-SPI gives as a number; the name libatspi gives
it can change between versions for the same role (the push button's, 43, is "push button" in
libatspi 2.46 on Debian 12 and "button" in 2.56 on Debian 13). The tests compare roles, and say
them by these names.
"""

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402

NAMES = {
    Atspi.Role.FRAME: "frame",
    Atspi.Role.DIALOG: "dialog",
    Atspi.Role.LABEL: "label",
    Atspi.Role.PUSH_BUTTON: "push button",
    Atspi.Role.RADIO_BUTTON: "radio button",
    Atspi.Role.TEXT: "text",
    Atspi.Role.LIST: "list",
    Atspi.Role.LIST_ITEM: "list item",
    Atspi.Role.IMAGE: "image",
    Atspi.Role.MENU_BAR: "menu bar",
    Atspi.Role.MENU: "menu",
    Atspi.Role.MENU_ITEM: "menu item",
}


def name_of(role):
    """The suite's name of a role; one it does not name by libatspi's."""
    return NAMES.get(role) or Atspi.role_get_name(role)
