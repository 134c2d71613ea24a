"""Italian texts of the refraction interpretation (GRM)."""
TEXTS = {
    "Velocity is less then zero at least one receiver. The profile may not be accurate. Please check input data ":
        "La velocità è minore di zero almeno in un ricevitore. Il profilo potrebbe non essere accurato. "
        "Controllare i dati di ingresso ",
    "Strong lateral velocity variations. The profile may not be accurate.":
        "Forti variazioni laterali di velocità. Il profilo potrebbe non essere accurato.",
    "The Tg function is less then zero at least one receiver. The profile may not be accurate. Please check input data ":
        "La funzione Tg è minore di zero almeno in un ricevitore. Il profilo potrebbe non essere accurato. "
        "Controllare i dati di ingresso ",
    "The velocity of layer %1 is not above the velocity of the layer above it at least at one receiver. "
    "The refractor is not shown there. Please check input data ":
        "La velocità dello strato %1 non supera quella dello strato sovrastante almeno in un ricevitore. "
        "Il rifrattore non è mostrato in quel punto. Controllare i dati di ingresso ",
    "The second refractor lies at or above the first one at least at one receiver. "
    "The second refractor is not shown there. Please check input data ":
        "Il secondo rifrattore si trova alla stessa profondità del primo o sopra di esso almeno in un ricevitore. "
        "Il secondo rifrattore non è mostrato in quel punto. Controllare i dati di ingresso ",
    "Refractor %1: the shot index %2 names no shot of the survey.":
        "Rifrattore %1: l'indice di scoppio %2 non corrisponde ad alcuno scoppio del rilievo.",
    "Refractor %1: the reciprocal shot %2 is disabled. Enable it or choose another pair.":
        "Rifrattore %1: lo scoppio reciproco %2 è disabilitato. Abilitarlo o scegliere un'altra coppia.",
    "Refractor %1: the direct shot %2 has fewer than two picks of this refractor at distinct receivers "
    "beyond it. Tag more picks or choose another pair.":
        "Rifrattore %1: lo scoppio diretto %2 ha meno di due picking di questo rifrattore in ricevitori "
        "distinti oltre lo scoppio. Assegnare altri picking o scegliere un'altra coppia.",
    "Refractor %1: the reverse shot %2 has fewer than two picks of this refractor at distinct receivers "
    "before it. Tag more picks or choose another pair.":
        "Rifrattore %1: lo scoppio inverso %2 ha meno di due picking di questo rifrattore in ricevitori "
        "distinti prima dello scoppio. Assegnare altri picking o scegliere un'altra coppia.",
    "Refractor %1: the velocity-analysis function (tV) could not be computed for any XY distance.":
        "Rifrattore %1: la funzione di analisi della velocità (tV) non è calcolabile per alcuna distanza XY.",
    "Refractor %1: the time-depth function (tG) could not be computed for any XY distance.":
        "Rifrattore %1: la funzione tempo-profondità (tG) non è calcolabile per alcuna distanza XY.",
    "No layer-1 picks: tag at least two direct-wave picks on one side of a shot.":
        "Nessun picking dello strato 1: assegnare almeno due picking dell'onda diretta su un lato di uno scoppio.",
    "No layer-%1 picks: tag at least two picks of this layer on one side of a shot.":
        "Nessun picking dello strato %1: assegnare almeno due picking di questo strato su un lato di uno scoppio.",
    "The refractor velocity could not be computed: the velocity-analysis function does not grow along the line.":
        "La velocità del rifrattore non è calcolabile: la funzione di analisi della velocità non cresce lungo "
        "la linea.",
    # Refraction dialog, its views and small dialogs
    "T-x curves": "Curve T-x",
    "Select layer:": "Seleziona lo strato:",
    "Build profiles": "Costruisci i profili",
    "Phantoming": "Phantoming",
    "Show layer:": "Mostra lo strato:",
    "Editable": "Modificabile",
    "tV/tG": "tV/tG",
    "Velocity/Profile": "Velocità/Profilo",
    "Visible": "Visibile",
    "Enabled": "Abilitato",
    "Shifting:": "Traslazione:",
    "ms": "ms",
    "Direct shot": "Scoppio diretto",
    "Reverse shot": "Scoppio inverso",
    "A shot cannot be both the direct and the reverse shot: choose two different shots.":
        "Uno scoppio non può essere sia diretto sia inverso: scegliere due scoppi diversi.",
    "Assign the layers first: no enabled shot has picks assigned to layer 2, the first refractor.\nOn the \"%1\" tab choose the layer in \"%2\", then click the first and the last pick of each stretch of picks that belongs to it.":
        "Assegnare prima gli strati: nessuno scoppio abilitato ha picking assegnati allo strato 2, il primo rifrattore.\nNella scheda \"%1\" scegliere lo strato in \"%2\", poi fare clic sul primo e sull'ultimo picking di ogni tratto di picking che vi appartiene.",
    "Choose a direct shot and a reverse shot.": "Scegliere uno scoppio diretto e uno scoppio inverso.",
    "Please select reciprocal shots for the second layer":
        "Selezionare gli scoppi reciproci per il secondo strato",
    "Please select reciprocal shots for the third layer":
        "Selezionare gli scoppi reciproci per il terzo strato",
    "Export refraction profile": "Esporta il profilo a rifrazione",
    "Png image (*.png)": "Immagine PNG (*.png)",
    "Export refraction data": "Esporta i dati a rifrazione",
    "Comma separated values (*.csv)": "Valori separati da virgola (*.csv)",
    "The picture could not be written to %1.": "Non è stato possibile scrivere l'immagine in %1.",
    "The refraction data could not be written to %1: %2": "Non è stato possibile scrivere i dati a rifrazione in %1: %2",
    # Refraction command
    "Uncomplete set of picks. \n \n": "Insieme di picking incompleto. \n \n",
    "Do you want to run refraction processing anyway? ": "Eseguire comunque l'elaborazione a rifrazione? ",
    "The refraction data did not fit the survey (%1). The layer codes, the reciprocal shot pairs and the results "
    "have been cleared.":
        "I dati a rifrazione non corrispondevano al rilievo (%1). I codici degli strati, le coppie di scoppi "
        "reciproci e i risultati sono stati azzerati.",
    "time (ms)": "tempo (ms)",
    "Phantom travel times": "Tempi fantasma",
    "Velocity": "Velocità",
    "Refraction Profile": "Profilo a rifrazione",
    "There is no refraction profile to export yet: press \"Build profiles\" first.":
        "Non c'è ancora un profilo a rifrazione da esportare: premere prima \"Costruisci i profili\".",
}
