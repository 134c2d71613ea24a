"""Italian texts of the trace processing commands, the filtering dialog, the
travel-time table and the import of travel times."""
TEXTS = {
    # Filtering dialog
    "Trace Filtering": "Filtraggio delle tracce",
    "Frequency": "Frequenza",
    "Intensity": "Intensità",
    "High Pass Filter": "Filtro passa-alto",
    "Low Pass Filter": "Filtro passa-basso",
    "Frequency (Hz)": "Frequenza (Hz)",
    "Order": "Ordine",
    "Apply filter to:": "Applica il filtro a:",
    "Original data": "Dati originali",
    "Filtered data": "Dati filtrati",
    "Display:": "Mostra:",
    "Original": "Originali",
    "Filtered": "Filtrati",
    "Caution": "Attenzione",
    "No filter applied. Filter order must be greater then 0.":
        "Nessun filtro applicato. L'ordine del filtro deve essere maggiore di 0.",
    "No filter applied. The cut-off frequency must be greater than 0 Hz and less than %1 Hz.":
        "Nessun filtro applicato. La frequenza di taglio deve essere maggiore di 0 Hz e minore di %1 Hz.",
    "No filter applied. %1.": "Nessun filtro applicato. %1.",
    # Travel-time table
    "Load...": "Carica...",
    "Traveltimes table dialog": "Tabella dei tempi di percorso",
    "Invalid travel time": "Tempo di percorso non valido",
    "The cell in row %1, column %2 holds \"%3\", which is not a number.\n"
    "Write the time in milliseconds with a decimal point, or empty the cell for no pick.":
        "La cella alla riga %1, colonna %2 contiene \"%3\", che non è un numero.\n"
        "Scrivi il tempo in millisecondi con il punto decimale, oppure svuota la cella per nessun picking.",
    "Load travel times from file": "Carica i tempi di percorso da file",
    "CSV format (*.csv);;All files (*.*)": "Formato CSV (*.csv);;Tutti i file (*.*)",
    "Error Message": "Messaggio di errore",
    "Invalid traveltimes file. ": "File dei tempi di percorso non valido. ",
    "Column Limit Exceeded": "Limite di colonne superato",
    "The total number of columns in the model exceeds the limit.":
        "Il numero totale di colonne supera quello della tabella.",
    # Import of travel times
    "Open TravelTimeExchange": "Apri un file TravelTimeExchange",
    "OpenTravelTimeExchange format (*.otte);;All Files (*)":
        "Formato OpenTravelTimeExchange (*.otte);;Tutti i file (*)",
    " is not a valid TT file.": " non è un file di tempi di percorso valido.",
    "Load seismic traces": "Carica le tracce sismiche",
    "Do you want to load seismic data togheter with otte file?":
        "Vuoi caricare i dati sismici insieme al file otte?",
    "Shot position: %1": "Posizione dello scoppio: %1",
    # Headings of the travel-time table where positions alone do not tell apart.
    " (shot %1)": " (scoppio %1)",
    " (spread %1)": " (stendimento %1)",
}
