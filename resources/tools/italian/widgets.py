"""Italian texts of the widgets several subsystems share."""
TEXTS = {
    "Select CSV Separator": "Seleziona il separatore CSV",
    "CSV Separator": "Separatore CSV",
    # The separator labels are the same in every language.
    "(blank space)": "(blank space)",
    "(tab)": "(tab)",
    ";": ";",
    ",": ",",
}
