# Files of src/services, relative to src/.
