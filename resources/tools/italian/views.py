"""Italian texts of the result views: the profile view and the amplitude plots."""
TEXTS = {
    "Stopping ...": "Arresto in corso ...",
    "Tomographic Profile - Velocity with Isolines": "Profilo tomografico - Velocità con isolinee",
    "Tomographic Profile - Velocity with Filled Isolines": "Profilo tomografico - Velocità con isolinee riempite",
    "Tomographic Profile - Velocity with Rays": "Profilo tomografico - Velocità con raggi",
    "Tomographic Profile - Velocity": "Profilo tomografico - Velocità",
    "Tomographic Profile - Vertical Gradient": "Profilo tomografico - Gradiente verticale",
    "Tomographic Profile - Vertical Gradient with Isolines": "Profilo tomografico - Gradiente verticale con isolinee",
    "Tomographic Profile - Vertical Gradient with Rays": "Profilo tomografico - Gradiente verticale con raggi",
    "Tomographic Profile - Normalized Vertical Gradient": "Profilo tomografico - Gradiente verticale normalizzato",
    "Tomographic Profile - Normalized Vertical Gradient with Isolines":
        "Profilo tomografico - Gradiente verticale normalizzato con isolinee",
    "Tomographic Profile - Normalized Vertical Gradient with Rays":
        "Profilo tomografico - Gradiente verticale normalizzato con raggi",
    "Tomographic Profile - Laplacian Gradient": "Profilo tomografico - Laplaciano",
    "Tomographic Profile - Laplacian Gradient with Isolines": "Profilo tomografico - Laplaciano con isolinee",
    "Tomographic Profile - Laplacian Gradient with Rays": "Profilo tomografico - Laplaciano con raggi",
    "Ray density": "Densità dei raggi",
    "Attenuation tomography": "Tomografia dell'attenuazione",
    "Quality Factor tomography": "Tomografia del fattore di qualità",
    "log(Signal intensity)": "log(Intensità del segnale)",
    "(m)": "(m)",
    "(dB)": "(dB)",
    # The axes of the starting model's velocity-depth plot.
    "Velocity (m/s)": "Velocità (m/s)",
    "Depth (m)": "Profondità (m)",
}
