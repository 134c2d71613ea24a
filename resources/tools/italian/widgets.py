"""Italian texts of the widgets several subsystems share."""
TEXTS = {
    "the writing was cancelled": "la scrittura è stata annullata",
    "Select CSV Separator": "Seleziona il separatore CSV",
    "CSV Separator": "Separatore CSV",
    # The separator labels are the same in every language.
    "(blank space)": "(blank space)",
    "(tab)": "(tab)",
    ";": ";",
    ",": ",",
}
