"""Italian texts of the palettes: the palette editor, the add-handle dialog,
the palette dialog and its files, and the view commands' warning."""
TEXTS = {
    "Selected Handle": "Cursore selezionato",
    "Value: ": "Valore: ",
    "Add Slider ": "Aggiungi cursore ",
    "Set Selected Slider Color ": "Colore del cursore selezionato ",
    "Delete Selected Slider ": "Elimina il cursore selezionato ",
    "Pick a color": "Scegli un colore",
    "Add handle": "Aggiungi cursore",
    "Velocity Value": "Valore di velocità",
    "error message": "messaggio di errore",
    "ERROR. Color already set for this value.": "ERRORE. Colore già impostato per questo valore.",
    "ERROR. The range has no room for another handle.":
        "ERRORE. L'intervallo non ha spazio per un altro cursore.",
    "Palette Settings": "Impostazioni della tavolozza",
    "Create New Palette": "Crea una nuova tavolozza",
    "Delete Palette": "Elimina la tavolozza",
    "Load palettes from files": "Carica tavolozze da file",
    "Save the selected palette to a file": "Salva su file la tavolozza selezionata",
    "Rename Palette": "Rinomina la tavolozza",
    "Save new palette as :": "Salva la nuova tavolozza come:",
    "Open Palette": "Apri tavolozza",
    "Save Palette": "Salva tavolozza",
    "Morvelian Palette (*.xml)": "Tavolozza Morvelian (*.xml)",
    "Error while loading palette.": "Errore durante il caricamento della tavolozza.",
    "Error while saving palette.": "Errore durante il salvataggio della tavolozza.",
    "The information layer has not yet been calculated or loaded, this project may be an old version.\n"
    "Pease run the tomography to compute the information layer":
        "Lo strato dell'informazione non è ancora stato calcolato o caricato, il progetto potrebbe essere di una "
        "versione precedente.\nEsegui la tomografia per calcolare lo strato dell'informazione",
}
