# Files of src/controls, relative to src/.
