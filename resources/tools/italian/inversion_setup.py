"""Italian texts of the grid set-up, the starting velocity model, the profile
title and the run and progress dialogs of the inversion."""
TEXTS = {
    # Grid set-up
    "Grid Settings": "Impostazioni della griglia",
    "Array length (m)": "Lunghezza dello stendimento (m)",
    "Max. depth (m)": "Profondità massima (m)",
    "Cell size (m) ": "Dimensione della cella (m) ",
    "N° of nodes per cell side": "N° di nodi per lato della cella",
    "Invalid parameter": "Parametro non valido",
    "The max depth parameter set to 0.0 is not valid for tomography":
        "Una profondità massima di 0.0 non è valida per la tomografia",
    "Memory warning": "Avviso sulla memoria",
    "A large number of nodes may require a lot of memory": "Un numero elevato di nodi può richiedere molta memoria",
    "Warning": "Attenzione",
    "Geophones do not have geometry! \n": "I geofoni non hanno una geometria! \n",
    "Please set the position of geophones\n": "Imposta la posizione dei geofoni\n",
    "Grid too large": "Griglia troppo grande",
    "A grid of %1 x %2 cells with %3 nodes per cell side needs about %4 GB of memory, more than the %5 GB of this computer.\nThe current grid is kept.":
        "Una griglia di %1 x %2 celle con %3 nodi per lato richiede circa %4 GB di memoria, più dei %5 GB di questo computer.\nViene mantenuta la griglia attuale.",
    # Tomography run dialog
    "Tomography Settings": "Impostazioni della tomografia",
    "Number of external iterations (default =5)": "Numero di iterazioni esterne (predefinito =5)",
    "Number of solver iterations (default =20)": "Numero di iterazioni del risolutore (predefinito =20)",
    "Relaxation factor": "Fattore di rilassamento",
    "Smoothing parameter (default =4) ": "Parametro di smussamento (predefinito =4) ",
    "Smoothing size:": "Ampiezza dello smussamento:",
    "Type of smoothing:": "Tipo di smussamento:",
    "Minimum velocity [m/s]": "Velocità minima [m/s]",
    "Maximum velocity [m/s]": "Velocità massima [m/s]",
    "Force horizontal layering": "Forza una stratificazione orizzontale",
    "Symmetric smoothing": "Smussamento simmetrico",
    "Run in single thread mode": "Esegui in un solo thread",
    "Uniform weighted smoothing": "Smussamento a pesi uniformi",
    "Linear weighted smoothing": "Smussamento a pesi lineari",
    "Gaussian weighted smoothing": "Smussamento a pesi gaussiani",
    "Ray based smoothing": "Smussamento basato sui raggi",
    # Progress dialog
    "Running tomography ...": "Tomografia in corso ...",
    "Completed iteration ": "Iterazione completata ",
    # Starting velocity model
    "Define Model Velocity": "Definisci il modello di velocità",
    "Add": "Aggiungi",
    "Remove": "Rimuovi",
    "Initial depth   ": "Profondità iniziale   ",
    "Final depth": "Profondità finale",
    "    Velocity  ": "    Velocità  ",
    "    Velocity": "    Velocità",
    "No layer has its initial depth above its final depth.":
        "Nessuno strato ha la profondità iniziale sopra quella finale.",
    "There is no grid yet: set up the grid first.": "Non c'è ancora una griglia: imposta prima la griglia.",
    "These layers give no velocity-depth curve.": "Questi strati non danno una curva velocità-profondità.",
    "The grid of the new model could not be built.": "Non è stato possibile costruire la griglia del nuovo modello.",
    "The starting model was not changed.": "Il modello iniziale non è stato modificato.",
    # Profile title
    "Set Title": "Imposta il titolo",
    "Set project title:": "Titolo del progetto:",
}
