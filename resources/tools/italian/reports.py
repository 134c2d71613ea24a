"""Italian texts of the ODT and PDF reports and of the KML section command."""
TEXTS = {
    "Export Tomography to KML": "Esporta la tomografia in KML",
    " Profile": " Profilo",
    "Shot:": "Scoppio:",
    "Elevation": "Quota",
    "Geophones:": "Geofoni:",
    "Easting": "Est",
    "Northing": "Nord",
    "First:": "Primo:",
    "Last:": "Ultimo:",
    "ID:geophone#": "ID:geofono#",
    " Observed TravelTime / Compuded TravelTime": " Tempo di percorso osservato / Tempo di percorso calcolato",
    "Ops! Something wrong writing ODT file": "Ops! Qualcosa è andato storto scrivendo il file ODT",
    "The picture %1 cannot be read: the report was not written.":
        "L'immagine %1 non può essere letta: il rapporto non è stato scritto.",
    "The PDF report could not be started.": "Non è stato possibile iniziare il rapporto PDF.",
    "The PDF report could not be completed.": "Non è stato possibile completare il rapporto PDF.",
    "Cancel": "Annulla",
}
