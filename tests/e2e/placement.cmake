# End-to-end tests of the placement area: kelvo_add_e2e(<name> <script>)
